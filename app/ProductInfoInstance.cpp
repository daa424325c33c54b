/*
 * Holds the process-wide update check and template-news check, each in its own slot that is filled
 * on first request and emptied at exit. Emptying a slot destroys the object, and a later request
 * builds a new one from the product-information file. The two share no object: each has its own
 * fetcher and reads the identity for itself, so they can be stopped in either order.
 */
#include "app/ProductInfoInstance.h"

#include "app/QtHttpFetcher.h"
#include "platform/AppContext.h"
#include "platform/Profile.h"

namespace ob {

namespace {
std::unique_ptr<ProductInfo>& Instance() {
  static std::unique_ptr<ProductInfo> info;
  return info;
}
std::unique_ptr<TemplateNewsCheck>& NewsInstance() {
  static std::unique_ptr<TemplateNewsCheck> check;
  return check;
}
}  // namespace

ProductInfo& GetProductInfo() {
  auto& info = Instance();
  if (!info) {
    info = std::make_unique<ProductInfo>(LoadProductIdentity(ProductInfoPath()), ReadMachineIdentifier(),
                                         std::make_shared<QtHttpFetcher>(), Profile::Get(),
                                         [] { return App().Now(); });
  }
  return *info;
}

// The object keeps a reference to the profile, so this has to run while the profile still exists.
void DeleteProductInfo() { Instance().reset(); }

bool StartTemplateNewsCheck() {
  auto& check = NewsInstance();
  // One object serves the whole run: repeated calls start nothing more until StopTemplateNewsCheck
  // empties the slot.
  if (check) return true;
  Profile& profile = Profile::Get();
  check = std::make_unique<TemplateNewsCheck>(std::make_shared<QtHttpFetcher>(),
                                              LoadProductIdentity(ProductInfoPath()).newsPage, profile,
                                              [] { return App().Now(); }, TemplateNewsLockPath(profile));
  return check->Start();
}

void StopTemplateNewsCheck() { NewsInstance().reset(); }

}  // namespace ob
