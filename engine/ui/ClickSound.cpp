/*
 * Ties the object's Button to its AudioSource for as long as the component is enabled, playing the
 * source on each click.
 */
#include "engine/ui/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClickSound)

void ClickSound::OnEnable() {
  if (auto* b = GetObject().GetComponent<Button>())
    b->OnClick.Subscribe(this, &ClickSound::Clicked);
}

void ClickSound::OnDisable() {
  if (auto* b = GetObject().GetComponent<Button>())
    b->OnClick.Unsubscribe(this, &ClickSound::Clicked);
}

void ClickSound::Clicked() {
  // Looked up per click, so a source added after enabling still plays.
  if (auto* s = GetObject().GetComponent<AudioSource>()) s->Play();
}

}  // namespace engine
