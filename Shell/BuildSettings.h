#pragma once

// Addresses fixed when the game is built (cmake -DQUARVL_SITE_URL=...,
// -DQUARVL_STORE_URL=...). Nothing read at run time can change them.
namespace BuildSettings {

// The product's web site; its pages are "/facebook", "/twitter" and "/help".
const char* siteUrl();
// The game's page in the store, linked from posts and the rating prompt.
const char* storeUrl();

}  // namespace BuildSettings
