// png_check FILE [FILE...]: exits 0 when every picture shows something (not one flat colour),
// and prints a line per file with its size and how many distinct colours it holds.
// With --distinct, also fails when two of the pictures are identical.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int main(int argc, char** argv) {
  bool distinct = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--distinct") == 0)
      distinct = true;
    else
      files.emplace_back(argv[i]);
  }
  int failures = 0;
  std::set<std::vector<unsigned char>> seen;
  for (const std::string& f : files) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(f.c_str(), &w, &h, &n, 3);
    if (!px) {
      std::printf("%s: cannot read (%s)\n", f.c_str(), stbi_failure_reason());
      ++failures;
      continue;
    }
    std::set<unsigned> colours;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; i += 7) {
      const unsigned char* p = px + i * 3;
      colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
    }
    std::vector<unsigned char> bytes(px, px + count * 3);
    stbi_image_free(px);
    const bool blank = colours.size() < 8;
    const bool repeat = distinct && !seen.insert(bytes).second;
    std::printf("%s: %dx%d, %zu colours%s%s\n", f.c_str(), w, h, colours.size(), blank ? " BLANK" : "",
                repeat ? " SAME AS AN EARLIER ONE" : "");
    failures += blank || repeat;
  }
  return failures == 0 ? 0 : 1;
}
