/*
 * Opens an SDL window with an OpenGL 2 context and its own ImGui context, and builds each frame in
 * a fixed order: the back-ends' new-frame calls, at most one step of queued input, the presenter's
 * screens, the OpenGL draw, then the collected actions and the passing of time. Queued input and
 * the real mouse share ImGui's IO state; a queued step takes the pointer over until handleEvents
 * sees the mouse move. A frame waits in the back buffer until present swaps it, so readFrame
 * belongs between drawFrame and present.
 */
#include "Renderer/KVRendererWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <deque>

#include "Renderer/KVImGuiRenderer.h"
#include "UI/KVPresenter.h"

namespace kv {

namespace {
// One frame of played input.
struct InputStep {
  // Release doubles as a plain mouse move: it sets the position with the button up.
  enum Kind { Press, Release, Text, Return } kind;
  float x = 0;
  float y = 0;
  std::string text;
};
}  // namespace

struct KVRendererWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ImGuiContext* imgui = nullptr;
  KVImGuiRenderer renderer;
  int width = 0;
  int height = 0;
  bool quit = false;
  // Set when open started SDL's video itself, so that closing this window leaves running video
  // that was already up.
  bool ownsVideo = false;
  std::deque<InputStep> input;
  bool played = false;  // the mouse stays where the played input left it
  // Where played input last put the mouse; (-1, -1) lies outside the window until a press or
  // release step is played.
  float mouseX = -1;
  float mouseY = -1;

  // Also runs for a half-built Impl when open fails, hence the checks. The ImGui back-ends go
  // first, while the ImGui and OpenGL contexts they use still exist.
  ~Impl() {
    if (imgui) {
      ImGui::SetCurrentContext(imgui);
      ImGui_ImplOpenGL2_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(imgui);
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

KVRendererWindow::KVRendererWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KVRendererWindow::~KVRendererWindow() = default;

std::unique_ptr<KVRendererWindow> KVRendererWindow::open(const Options& options, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("no video: ") + SDL_GetError();
      return nullptr;
    }
    impl->ownsVideo = true;
  }
  // ImGui's OpenGL 2 back-end draws with the fixed pipeline of a compatibility context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!impl->window) {
    if (error) *error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    if (error) *error = std::string("no OpenGL context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(1);
  impl->width = options.width;
  impl->height = options.height;

  IMGUI_CHECKVERSION();
  impl->imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl->imgui);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight();
  // The first ImGui_ImplOpenGL2_NewFrame turns the atlas into a texture, so the fonts have to be
  // in it by then.
  impl->renderer.loadFonts();
  ImGui_ImplSDL2_InitForOpenGL(impl->window, impl->context);
  ImGui_ImplOpenGL2_Init();
  return std::unique_ptr<KVRendererWindow>(new KVRendererWindow(std::move(impl)));
}

bool KVRendererWindow::handleEvents() {
  ImGui::SetCurrentContext(impl_->imgui);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT) impl_->quit = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) impl_->quit = true;
    // A real mouse move gives the pointer back to the user; the next queued step takes it again.
    if (event.type == SDL_MOUSEMOTION) impl_->played = false;
  }
  return !impl_->quit;
}

void KVRendererWindow::drawFrame(KVPresenter& presenter) { frame(presenter, -1); }

// Below zero means "use the clock" to frame, so a negative time is raised to 0 and no time passes.
void KVRendererWindow::drawFrame(KVPresenter& presenter, double seconds) { frame(presenter, std::max(0.0, seconds)); }

void KVRendererWindow::frame(KVPresenter& presenter, double seconds) {
  Impl& m = *impl_;
  ImGui::SetCurrentContext(m.imgui);
  SDL_GL_MakeCurrent(m.window, m.context);
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Replaces the size and scale the SDL back-end has just measured: one point is one pixel of the
  // size given to open, which readFrame also counts in.
  io.DisplaySize = ImVec2(static_cast<float>(m.width), static_cast<float>(m.height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui wants a time step above zero, so for 0 the value measured by the SDL back-end stays.
  if (seconds > 0) io.DeltaTime = static_cast<float>(seconds);
  // One step a frame, because ImGui compares input between frames: a press and release within one
  // frame would cancel out.
  if (!m.input.empty()) {
    InputStep step = m.input.front();
    m.input.pop_front();
    m.played = true;
    io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = false;
    switch (step.kind) {
      case InputStep::Press:
      case InputStep::Release:
        m.mouseX = step.x;
        m.mouseY = step.y;
        io.MouseDown[0] = step.kind == InputStep::Press;
        break;
      case InputStep::Text: io.AddInputCharactersUTF8(step.text.c_str()); break;
      case InputStep::Return: io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = true; break;
    }
  } else if (m.played) {
    io.MouseDown[0] = false;
    io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = false;
  }
  // Set after the back-end's new-frame call, which writes the real mouse position, and before
  // ImGui::NewFrame, which reads it.
  if (m.played) io.MousePos = ImVec2(m.mouseX, m.mouseY);
  ImGui::NewFrame();
  m.renderer.draw(presenter, static_cast<float>(m.width), static_cast<float>(m.height));
  ImGui::Render();
  glViewport(0, 0, m.width, m.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  glFinish();
  // Runs after the screens have been walked and drawn, so an action that opens or closes a screen
  // can't change the stack under the drawing.
  m.renderer.runActions();
  if (seconds < 0)
    presenter.tick();
  else
    presenter.advance(seconds);
}

std::vector<uint8_t> KVRendererWindow::readFrame() const {
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  const int w = impl_->width, h = impl_->height;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame is still in the back buffer; after a swap its contents are undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL counts rows from the bottom.
  std::vector<uint8_t> top(rows.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  // With h = 320, row 0 of the result comes from OpenGL's row 319, and row 319 from row 0.
  for (int y = 0; y < h; ++y)
    std::copy(rows.begin() + static_cast<long>(static_cast<size_t>(h - 1 - y) * stride),
              rows.begin() + static_cast<long>(static_cast<size_t>(h - y) * stride),
              top.begin() + static_cast<long>(static_cast<size_t>(y) * stride));
  return top;
}

void KVRendererWindow::present() { SDL_GL_SwapWindow(impl_->window); }

int KVRendererWindow::width() const { return impl_->width; }
int KVRendererWindow::height() const { return impl_->height; }

// Takes three frames to play; the first lets ImGui find what lies under the mouse before the
// button goes down.
void KVRendererWindow::queueClick(float x, float y) {
  // The mouse arrives, goes down, comes up.
  impl_->input.push_back({InputStep::Release, x, y, ""});
  impl_->input.push_back({InputStep::Press, x, y, ""});
  impl_->input.push_back({InputStep::Release, x, y, ""});
}

void KVRendererWindow::queueText(const std::string& text) { impl_->input.push_back({InputStep::Text, 0, 0, text}); }

// The extra Release step gives Enter a frame in which it is up, so a second Return counts as a new
// press. It uses the mouse position at the time of this call.
void KVRendererWindow::queueReturn() {
  impl_->input.push_back({InputStep::Return, 0, 0, ""});
  impl_->input.push_back({InputStep::Release, impl_->mouseX, impl_->mouseY, ""});
}

}  // namespace kv
