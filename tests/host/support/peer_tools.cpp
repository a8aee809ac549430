/*
 * Passes the bytes through a temporary file and reads the program's standard output through a
 * pipe, until the program closes it.
 */
#include "tests/host/support/peer_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace orvo {

Bytes RunPeer(const std::string& command, ByteSpan input) {
  static std::atomic<int> serial;
  const std::string path =
      testing::TempDir() + "orvo-peer-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the program opens it.
  std::ofstream(path, std::ios::binary) << AsAscii(input);

  std::string line = command;
  const size_t slot = line.find("{}");
  if (slot == std::string::npos) line += " " + path;
  // The search goes on behind the inserted path, so braces within the path are not replaced in
  // turn.
  for (size_t at = slot; at != std::string::npos; at = line.find("{}", at + path.size())) line.replace(at, 2, path);

  FILE* pipe = popen(line.c_str(), "r");
  Bytes output;
  for (int byte; pipe && (byte = fgetc(pipe)) != EOF;) output.push_back(static_cast<uint8_t>(byte));
  // The -1 makes a pipe that could not be opened fail the test as well.
  EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << line;
  std::remove(path.c_str());
  return output;
}

}  // namespace orvo
