/*
 * Works out every frame of the login page from its size and form, stacking each control on the
 * bottom of one above; only the two buttons at the foot depend on H for their position.
 */
#include "UI/KVLoginLayout.h"

namespace kv {

std::map<std::string, KVRect> KVLoginLayout::calculatePositions(float W, float H, bool loginForm) {
  const float x0 = 0.05f * W;
  const float w0 = 0.9f * W;
  std::map<std::string, KVRect> f;
  f["label"] = loginForm ? KVRect{x0, 10, w0, 0.1f * H} : KVRect{x0, 0, w0, 0};
  f["facebookButton"] = {x0, f["label"].bottom() + 20, w0, 40};
  f["orSeperator"] = {x0, f["facebookButton"].bottom() + 10, w0, 20};
  // Measured from the Facebook button, not the separator: 10 gap + 20 separator + 10 gap = 40.
  f["emailField"] = {x0, f["facebookButton"].bottom() + 40, w0, 40};
  f["passwordField"] = {x0, f["emailField"].bottom() - 1, w0, 40};
  f["confirmPasswordField"] = {x0, f["passwordField"].bottom() - 1, w0, 40};
  // The login button takes the place of the hidden confirmation field.
  f["loginButton"] = {x0, f["passwordField"].bottom() - 1, w0, 40};
  f["signupButton"] = {x0, f["confirmPasswordField"].bottom() - 1, w0, 40};
  f["loginProblemLink"] = {x0, f["loginButton"].bottom() + 3, w0, 20};
  f["dismissButton"] = {0, H - 30, 0.5f * W, 30};
  f["toggleLoginSignupButton"] = {W - 0.5f * W, H - 30, 0.5f * W, 30};
  return f;
}

}  // namespace kv
