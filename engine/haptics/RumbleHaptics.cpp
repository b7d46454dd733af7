/*
 * Turns impulse kinds into two-motor pulses and sends them to an SDL game controller. Opening
 * starts SDL's controller subsystem and succeeds only if a controller with rumble is found. Each
 * pulse checks the attachment again first, so a replacement controller is picked up at the next
 * request.
 */
#include "engine/haptics/RumbleHaptics.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<RumbleHaptics> RumbleHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  // Created only after the subsystem has started, so the destructor's quit always matches a
  // successful init.
  std::unique_ptr<RumbleHaptics> haptics(new RumbleHaptics());
  if (!haptics->Attach()) return nullptr;  // the destructor gives the subsystem back
  return haptics;
}

RumbleHaptics::~RumbleHaptics() {
  if (_controller) SDL_GameControllerClose(_controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool RumbleHaptics::Attach() {
  if (_controller && SDL_GameControllerGetAttached(_controller)) return true;
  if (_controller) SDL_GameControllerClose(_controller);
  // Cleared before the search, so that a failed search leaves null and the closed handle is not
  // closed again later.
  _controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c)) {
      _controller = c;
      return true;
    }
    if (c) SDL_GameControllerClose(c);
  }
  return false;
}

RumbleHaptics::Pulse RumbleHaptics::PulseOf(HapticTypes type) {
  // Short, light ticks for feedback; longer, stronger ones for outcomes.
  switch (type) {
    case HapticTypes::Selection:
      return {0.0f, 0.25f, 20};
    case HapticTypes::Success:
      return {0.3f, 0.6f, 120};
    case HapticTypes::Warning:
      return {0.5f, 0.4f, 150};
    case HapticTypes::Failure:
      return {0.9f, 0.6f, 300};
    case HapticTypes::LightImpact:
      return {0.15f, 0.3f, 30};
    case HapticTypes::MediumImpact:
      return {0.4f, 0.5f, 50};
    case HapticTypes::HeavyImpact:
      return {0.8f, 0.8f, 70};
  }
  // Reached when PulseOf is called directly with a value outside the enum.
  return DefaultVibration;
}

void RumbleHaptics::Rumble(const Pulse& pulse) {
  if (!Attach()) return;
  // Strengths of 0..1 scale to SDL's 16-bit range: 0.25 becomes 16383.
  SDL_GameControllerRumble(_controller, static_cast<Uint16>(pulse.low * 0xFFFF),
                           static_cast<Uint16>(pulse.high * 0xFFFF),
                           static_cast<Uint32>(pulse.milliseconds));
}

void RumbleHaptics::Impulse(HapticTypes type) {
  Rumble(PulseOf(type));
}

void RumbleHaptics::Vibrate() {
  Rumble(DefaultVibration);
}

}  // namespace engine
