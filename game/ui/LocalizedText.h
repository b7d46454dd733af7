#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

// Shows a localisation term in the label on its object, translated again whenever the
// language changes. Labels whose text code sets (counters, formats) do without it.
class LocalizedText final : public engine::Component {
  ENGINE_COMPONENT(LocalizedText)
 public:
  const std::string& Term() const { return _term; }
  void SetTerm(std::string term);

  void Visit(engine::Fields& f) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();

  std::string _term;
  engine::Ref<engine::TextLabel> _label;
};

}  // namespace game
