#include "Audio/AudioDecoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

namespace {

// The loaded module: its entry point, or why there is none.
struct DecoderModule {
  CreateDecoderBackend create = nullptr;
  std::string error;
};

// The module beside the program (an installed game), else where the build put it.
std::string besideProgram() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1) + "quarvl_ffmpeg.so";
}

DecoderModule loadModule() {
  DecoderModule module;
  void* handle = nullptr;
  std::string beside = besideProgram();
  if (!beside.empty() && access(beside.c_str(), R_OK) == 0) handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
#ifdef QUARVL_DECODER_MODULE
  if (!handle) handle = dlopen(QUARVL_DECODER_MODULE, RTLD_NOW | RTLD_LOCAL);
#endif
  if (!handle) {
    const char* why = dlerror();
    module.error = std::string("the decoder module cannot be loaded: ") + (why ? why : "not found");
    return module;
  }
  // Never closed: FFmpeg's libraries stay for the rest of the run.
  module.create = reinterpret_cast<CreateDecoderBackend>(dlsym(handle, "quarvlCreateDecoder"));
  if (!module.create) module.error = "the decoder module has no entry point";
  return module;
}

std::mutex moduleMutex;
std::shared_future<DecoderModule> moduleLoad;
std::atomic<bool> background{false};

std::shared_future<DecoderModule> startLoad(std::launch how) {
  std::lock_guard<std::mutex> lock(moduleMutex);
  if (!moduleLoad.valid()) moduleLoad = std::async(how, loadModule).share();
  return moduleLoad;
}

}  // namespace

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() = default;

void AudioDecoder::preload() { startLoad(std::launch::async); }

bool AudioDecoder::isLoaded() {
  std::lock_guard<std::mutex> lock(moduleMutex);
  return moduleLoad.valid() &&
         moduleLoad.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioDecoder::setLoadsInBackground(bool value) { background = value; }

bool AudioDecoder::loadsInBackground() { return background; }

bool AudioDecoder::open(const std::string& path, std::string& error) {
  backend.reset();
  const DecoderModule& module = startLoad(std::launch::deferred).get();
  if (!module.create) {
    error = module.error;
    return false;
  }
  std::unique_ptr<DecoderBackend> made(module.create());
  if (!made || !made->open(path, error)) return false;
  backend = std::move(made);
  return true;
}

std::vector<int16_t> AudioDecoder::readAll() {
  std::vector<int16_t> all;
  const int channels = this->channels();
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(channels > 0 ? channels : 1));
  int got;
  while (channels > 0 && (got = read(chunk.data(), 4096)) > 0) {
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<size_t>(got) * channels);
  }
  return all;
}
