/*
 * Compiles in the site and store addresses; each default applies only when the build defines no
 * macro.
 */
#include "Shell/BuildSettings.h"

#ifndef QUARVL_SITE_URL
#define QUARVL_SITE_URL "https://quarvl.example"
#endif
#ifndef QUARVL_STORE_URL
#define QUARVL_STORE_URL "https://quarvl.example/store"
#endif

namespace BuildSettings {

const char* siteUrl() { return QUARVL_SITE_URL; }
const char* storeUrl() { return QUARVL_STORE_URL; }

}  // namespace BuildSettings
