/*
 * Keeps each secret as one item of the desktop's Secret Service, its value stored as JSON text.
 * Items are found by three attributes, service, key and scope, and the scope given to the
 * constructor keeps stores with different scopes from seeing each other's items. The calls are
 * synchronous and block until the service answers. GLib errors are freed and reported only as a
 * failed or empty result.
 */
#include "Platform/KVSecureStore.h"

#include <libsecret/secret.h>

#include <algorithm>

#include "Net/KVJson.h"

namespace kv {

namespace {

const SecretSchema* schema() {
  // The schema is static because libsecret gets a pointer to it on each call. The attribute list
  // ends at the null name.
  static const SecretSchema value = {
      "org.quarvl.Kestrova.Item",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &value;
}

}  // namespace

LibsecretStore::LibsecretStore(std::string scope) : scope(std::move(scope)) {}

bool LibsecretStore::available() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (error) g_error_free(error);
  if (!service) return false;
  // The call hands over a reference, which is dropped here because only the answer matters.
  g_object_unref(service);
  return true;
}

std::optional<nlohmann::json> LibsecretStore::read(const std::string& service,
                                                   const std::string& key) {
  GError* error = nullptr;
  // The attributes are passed as name and value pairs, and the final nullptr ends them; without it
  // the variadic call would read past its arguments.
  gchar* text = secret_password_lookup_sync(schema(), nullptr, &error, "service", service.c_str(),
                                            "key", key.c_str(), "scope", scope.c_str(), nullptr);
  if (error) g_error_free(error);
  // No matching item and a failed lookup both end here, so the caller cannot tell them apart.
  if (!text) return std::nullopt;
  auto value = parseJson(text);
  // The text is libsecret's allocation and holds the secret; this function wipes it before freeing
  // it, which g_free would not do.
  secret_password_free(text);
  return value;
}

bool LibsecretStore::write(const std::string& service, const std::string& key,
                           const nlohmann::json& value) {
  GError* error = nullptr;
  std::string label = "Kestrova " + service + " " + key;
  gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                           value.dump().c_str(), nullptr, &error, "service",
                                           service.c_str(), "key", key.c_str(), "scope",
                                           scope.c_str(), nullptr);
  if (error) g_error_free(error);
  return ok;
}

bool LibsecretStore::remove(const std::string& service, const std::string& key) {
  GError* error = nullptr;
  gboolean ok = secret_password_clear_sync(schema(), nullptr, &error, "service", service.c_str(),
                                           "key", key.c_str(), "scope", scope.c_str(), nullptr);
  if (error) g_error_free(error);
  return ok;
}

std::vector<std::string> LibsecretStore::keys(const std::string& service) {
  std::vector<std::string> result;
  GError* error = nullptr;
  // The key is left out of the search so that all items of the service and scope match. Only
  // attributes are read, so the secrets themselves are not requested.
  GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error,
                                             "service", service.c_str(), "scope", scope.c_str(),
                                             nullptr);
  if (error) g_error_free(error);
  for (GList* it = items; it; it = it->next) {
    GHashTable* found = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(it->data));
    const char* key = static_cast<const char*>(g_hash_table_lookup(found, "key"));
    // The string belongs to the table, so it is copied into the result before the table is
    // released.
    if (key) result.push_back(key);
    g_hash_table_unref(found);
  }
  g_list_free_full(items, g_object_unref);
  // Sorting gives a stable order that does not depend on how the service lists its items.
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace kv
