// The program's linker stamp: present in our builds (the replays rely on it to name the
// build that recorded them) and the same bytes the program file carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/ProgramBuildNote.h"

TEST(ProgramBuildNoteTest, IsTheGnuBuildIdStampedInTheProgramFile) {
  const std::string note = engine::ProgramBuildNote();
  ASSERT_FALSE(note.empty());
  ASSERT_EQ(note.size() % 2, 0u);
  EXPECT_EQ(note.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The same bytes appear in the file behind the note's name "GNU".
  std::ifstream exe("/proc/self/exe", std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(exe)), std::istreambuf_iterator<char>());
  std::string bytes;
  for (size_t i = 0; i < note.size(); i += 2) bytes += static_cast<char>(std::stoi(note.substr(i, 2), nullptr, 16));
  const std::string stamped = std::string("GNU", 4) + bytes;
  EXPECT_NE(std::search(file.begin(), file.end(), stamped.begin(), stamped.end()), file.end());
}
