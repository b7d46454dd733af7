#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

// The number label of a counter, with the opacity and rectangle its animations drive.
class MovesLeftTextHolder final : public engine::Component {
  ENGINE_COMPONENT(MovesLeftTextHolder)
 public:
  // Looked up on first use too: a counter may be driven while its panel has never been
  // switched on, so before this component's creation hook ran.
  engine::TextLabel* Text() const { return Lookup(_text); }
  engine::RectTransform* RectTransform() const { return Lookup(_rectTransform); }
  engine::CanvasGroup* CanvasGroup() const { return Lookup(_cg); }
  std::string Value() const { return Text() ? Text()->Text() : std::string(); }
  void SetValue(std::string_view value) {
    if (Text()) Text()->SetText(value);
  }

 protected:
  void Awake() override;

 private:
  template <class T>
  T* Lookup(engine::Ref<T>& ref) const {
    if (!ref) ref = GetComponent<T>();
    return ref.Get();
  }

  mutable engine::Ref<engine::TextLabel> _text;
  mutable engine::Ref<engine::CanvasGroup> _cg;
  mutable engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
