// Whole files: read up to a cap, written only as a whole (a new file, then
// the replace), and the folders inside a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "sim_fixture.h"

namespace {

using namespace plat;
using Bytes = std::vector<std::uint8_t>;

// Path gives the code under test a name with a backslash, while Put, Held and Names go to the disk
// through the standard library, so a test does not check the functions with themselves.
class WholeFiles : public SimTest {
 protected:
  std::string Path(const char* name) const { return dir().string() + "\\" + name; }
  void Put(const char* name, const Bytes& bytes) const {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next step.
    std::ofstream(dir() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Held(const char* name) const {
    std::ifstream in(dir() / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Nothing but the files asked for: no new file left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir()))
      names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WholeFiles, ReadsUpToTheCap) {
  Put("a.wav", Bytes(100, 7));
  EXPECT_EQ(ReadWholeFile(Path("a.wav"), 100).Bytes, Bytes(100, 7));
  // The cap is inclusive: 100 bytes pass at 100. At 99 the read fails as a whole and gives no
  // shortened content.
  const auto over = ReadWholeFile(Path("a.wav"), 99);
  EXPECT_EQ(over.Error, ERROR_FILE_TOO_LARGE_);
  EXPECT_TRUE(over.Bytes.empty());
  EXPECT_EQ(ReadWholeFile(Path("b.wav"), 100).Error, ERROR_FILE_NOT_FOUND_);
  EXPECT_EQ(ReadWholeFile(Path("x\\b.wav"), 100).Error, ERROR_PATH_NOT_FOUND_);
  std::filesystem::create_directory(dir() / "c.wav");
  // A folder under that name is reported as access denied, and a file that another program holds
  // shut as a sharing violation, 32.
  EXPECT_EQ(ReadWholeFile(Path("c.wav"), 100).Error, 5);
  sim::FileSystem().HeldShut.insert((dir() / "a.wav").string());
  EXPECT_EQ(ReadWholeFile(Path("a.wav"), 100).Error, 32);
}

TEST_F(WholeFiles, ReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
  Put("3.wav", {1, 2, 3});
  EXPECT_EQ(WriteWholeFile(Path("3.wav"), Bytes{4, 5}), 0);
  EXPECT_EQ(Held("3.wav"), (Bytes{4, 5}));

  struct Fault {
    sim::FileOp op;
    // Code is what the simulation injects and expected is what the caller gets: the runtime's disk
    // full, 101, comes back as the Windows code 112, while 5 passes unchanged.
    int code, expected;
  };
  for (const Fault f : {Fault{sim::FileOp::Write, 101, 112}, Fault{sim::FileOp::Replace, 5, 5},
                        Fault{sim::FileOp::Create, 5, 5}}) {
    sim::FailFileOp(f.op, f.code);
    EXPECT_EQ(WriteWholeFile(Path("3.wav"), Bytes(1000, 9)), f.expected);
    EXPECT_EQ(Held("3.wav"), (Bytes{4, 5}));
    EXPECT_EQ(Names(), std::vector<std::string>{"3.wav"});
  }
  sim::FileSystem().WriteProtected.insert(dir().string());
  // Here the folder refuses the new file, so 7.wav must not appear even as an empty one.
  EXPECT_EQ(WriteWholeFile(Path("7.wav"), Bytes{1}), 19);
  EXPECT_EQ(Names(), std::vector<std::string>{"3.wav"});
}

TEST_F(WholeFiles, ListsTheFoldersOnly) {
  // inner lies one level deeper and must not be listed, and neither must the plain file Babam.
  std::filesystem::create_directories(dir() / "Annem" / "inner");
  std::filesystem::create_directory(dir() / "Ses Paketi İki");
  Put("Babam", {1});
  auto names = ListSubfolders(dir().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Annem", "Ses Paketi İki"}));
  // A folder that does not exist gives an empty list and no error.
  EXPECT_TRUE(ListSubfolders(Path("none")).empty());
}

}  // namespace
