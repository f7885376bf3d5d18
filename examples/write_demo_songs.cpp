// Writes every demo song to OUT_DIR/<name>.zvs (the build runs it into build/examples).
#include <cstdio>
#include <exception>
#include <string>

#include "demo_songs.h"
#include "engine/song_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  for (const auto& demo : quavrel::demo::DemoSongs()) {
    std::string path = std::string(argv[1]) + "/" + std::string(demo.file) + ".zvs";
    // A fresh engine for each song, so nothing carries over from the one before.
    plinket::Engine engine;
    try {
      demo.build(engine);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: cannot compose: %s\n", path.c_str(), error.what());
      return 1;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    plinket::FileSink sink(file);
    // When fopen fails, file is null and the && skips both WriteSong and Flush.
    bool ok = file && plinket::WriteSong(engine.song, sink) && sink.Flush();
    // fclose stands left of the &&, so the file is closed even after a failed write, and an error
    // on closing also counts.
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) {
      std::fprintf(stderr, "%s: cannot write\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
