/*
 * Reads the ELF notes mapped into the running process and turns the GNU build-id bytes into
 * lowercase hex. ProgramBuildNote passes its string to dl_iterate_phdr, and FindNote appends to it
 * through the untyped pointer.
 */
#include "engine/core/ProgramBuildNote.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Looks through the PT_NOTE segments of the main program (the first object listed).
int FindNote(dl_phdr_info* info, size_t, void* out) {
  auto& hex = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) n;
      std::memcpy(&n, p, sizeof n);
      const unsigned char* name = p + sizeof n;
      // Name and descriptor are each padded to four bytes: a size of 4 stays 4, a size of 5 takes
      // 8.
      const unsigned char* desc = name + ((n.n_namesz + 3) & ~3u);
      if (desc + n.n_descsz > end) break;
      if (n.n_type == NT_GNU_BUILD_ID && n.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char* digits = "0123456789abcdef";
        for (uint32_t k = 0; k < n.n_descsz; ++k) {
          hex += digits[desc[k] >> 4];
          hex += digits[desc[k] & 15];
        }
        // A nonzero result ends dl_iterate_phdr, so no later object can append to the string.
        return 1;
      }
      p = desc + ((n.n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the main program counts
}

}  // namespace

std::string ProgramBuildNote() {
  std::string hex;
  dl_iterate_phdr(FindNote, &hex);
  return hex;
}

}  // namespace engine
