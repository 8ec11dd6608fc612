#include "platform/component.h"

#include <algorithm>

namespace plat {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->Insert(this);
}

TComponent::~TComponent() {
  // Owned components go last-created first; each one takes itself out of
  // the list and tells its siblings as it goes.
  while (!components_.empty()) delete components_.back();  // NOLINT: the owner owns them
  if (owner_) owner_->Remove(this);
}

void TComponent::Notification(TComponent* /*component*/, TOperation /*operation*/) {}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (auto* c : components_)
    if (c->Name == name) return c;
  return nullptr;
}

void TComponent::LoadedAll() {
  for (auto* c : components_) c->Loaded();
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  for (auto* c : components_)
    if (c != component) c->Notification(component, TOperation::opInsert);
}

void TComponent::Remove(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component),
                    components_.end());
  for (auto* c : components_) c->Notification(component, TOperation::opRemove);
}

}  // namespace plat
