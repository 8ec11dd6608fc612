// Components with an owner: the owner destroys them and passes insert and
// remove notices to all of its components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "types.h"

namespace plat {

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  std::string Name;

  // Called once the owner has finished setting up its components.
  virtual void Loaded() {}
  // An insert or remove notice for another component of the same owner.
  virtual void Notification(TComponent* component, TOperation operation);

  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

  // Calls Loaded on every owned component (after the form's components are set).
  void LoadedAll();

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* owner_;
  std::vector<TComponent*> components_;
};

// Components are created with an owner that destroys them:
//   auto* t = Make<TTimer>(this);
template <class T, class Owner, class... Args>
T* Make(Owner* owner, Args&&... args) {
  auto p = std::make_unique<T>(owner, std::forward<Args>(args)...);
  return p.release();  // owned by `owner` from here on
}

}  // namespace plat
