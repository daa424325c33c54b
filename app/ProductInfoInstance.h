#pragma once

#include "app/ProductInfo.h"
#include "app/TemplateNewsCheck.h"

namespace ob {

// The designer's product information, made on first use from the product-information file beside
// the library, the machine id and the user's profile; checks go over Qt Network.
ProductInfo& GetProductInfo();
// Cancels and joins a running update check, then deletes the object (at application exit).
void DeleteProductInfo();

// Starts the template-news check of this run (once); false when the lock file cannot be made.
// The page address is the product-information file's "News page"; without one nothing is fetched.
bool StartTemplateNewsCheck();
// Cancels and joins the news worker (at application exit).
void StopTemplateNewsCheck();

}  // namespace ob
