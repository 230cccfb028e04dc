// How the file tools read and save on a real file system: reads bounded to regular files
// of at most a cap (a FIFO, a device or a huge file is refused at once, without blocking
// or reading it), and saves that are whole or nothing, never over something that is not
// a regular file, through symbolic links to the file they lead to, keeping its mode.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "files/text_file.h"
#include "ui/file_save.h"

namespace tarvo::files {
namespace {

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  [[nodiscard]] QString path(const QString& name) const { return folder.filePath(name); }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  [[nodiscard]] QString fifo(const QString& name) const {
    const QString where = path(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(where).constData(), 0600), 0);
    return where;
  }

  QTemporaryDir folder;
};

TEST_F(FileIoTest, ReadsTakeRegularFilesUpToTheCapAndRefuseTheRestAtOnce) {
  write(path("good.lpa"), "a\r\nb\r\n");
  const FileRead good = readBoundedFile(path("good.lpa"));
  ASSERT_TRUE(good.bytes.has_value()) << good.failure.toStdString();
  EXPECT_EQ(*good.bytes, "a\r\nb\r\n");

  // Through a symbolic link: the file it leads to.
  ASSERT_TRUE(QFile::link(path("good.lpa"), path("link.lpa")));
  EXPECT_EQ(readBoundedFile(path("link.lpa")).bytes, good.bytes);

  struct Refused {
    QString path;
    const char* reason;
  };
  write(path("big.lpa"), QByteArray(101, 'x'));
  const Refused refused[] = {
      {fifo("pipe.lpa"), "pipe"},  // opening it would wait for a writer forever
      {QStringLiteral("/dev/zero"), "device"},
      {folder.path(), "folder"},
      {path("big.lpa"), "larger than 100 bytes"},
      {path("missing.lpa"), "No such file"},
  };
  for (const Refused& r : refused) {
    const FileRead read = readBoundedFile(r.path, 100);
    EXPECT_FALSE(read.bytes.has_value()) << r.path.toStdString();
    EXPECT_TRUE(read.failure.contains(QLatin1String(r.reason)))
        << r.path.toStdString() << ": " << read.failure.toStdString();
  }
  EXPECT_TRUE(readBoundedFile(path("big.lpa"), 101).bytes.has_value()) << "the cap is inclusive";
}

TEST_F(FileIoTest, AParameterFileCutOffInItsLastLineIsRefusedNamingTheLine) {
  write(path("cut.lpa"), "[P1]\r\n-260.0\r\n-26");
  const FileRead cut = readCompleteParameterFile(path("cut.lpa"));
  EXPECT_FALSE(cut.bytes.has_value());
  EXPECT_TRUE(cut.failure.contains(QLatin1String("line 3"))) << cut.failure.toStdString();
  write(path("whole.lpa"), "[P1]\r\n-260.0\r\n");
  EXPECT_TRUE(readCompleteParameterFile(path("whole.lpa")).bytes.has_value());
}

TEST_F(FileIoTest, ASaveNeverReplacesWhatIsNotARegularFile) {
  const QString pipe = fifo("pipe.csv");
  QDir(folder.path()).mkdir(QStringLiteral("folder.csv"));
  for (const QString& target : {pipe, path("folder.csv")}) {
    QString error;
    EXPECT_FALSE(saveFileAtomically(target, "data\r\n", &error)) << target.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(saveTargetRefusal(target).isEmpty());
  }
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO is still a FIFO";
  EXPECT_TRUE(QFileInfo(path("folder.csv")).isDir());

  // A link to a FIFO is refused too, naming where it leads.
  ASSERT_TRUE(QFile::link(pipe, path("to-pipe.csv")));
  const QString refusal = saveTargetRefusal(path("to-pipe.csv"));
  EXPECT_TRUE(refusal.contains(QLatin1String("pipe"))) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains(pipe)) << refusal.toStdString();
}

// A program checks its target before it reads a drive: a folder that is missing or
// closed to this user is refused then, and the check leaves nothing behind.
TEST_F(FileIoTest, ASaveTargetInAFolderNoFileCanBeMadeInIsRefusedBeforehand) {
  EXPECT_FALSE(saveTargetRefusal(path("no-such-folder/drive.lpa")).isEmpty());
  EXPECT_TRUE(saveTargetRefusal(path("drive.lpa")).isEmpty());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
}

TEST_F(FileIoTest, ASaveTargetInAFolderClosedToThisUserIsRefusedBeforehand) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "the superuser may write in any folder";
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("closed")));
  ASSERT_EQ(::chmod(QFile::encodeName(path("closed")).constData(), 0555), 0);
  EXPECT_FALSE(saveTargetRefusal(path("closed/drive.lpa")).isEmpty());
  ::chmod(QFile::encodeName(path("closed")).constData(), 0755);
}

TEST_F(FileIoTest, ASaveThroughASymbolicLinkWritesTheFileItLeadsToAndKeepsItsMode) {
  const QString target = path("drive.lpa");
  write(target, "old\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(target, path("current.lpa")));
  ASSERT_TRUE(saveFileAtomically(path("current.lpa"), "new\r\n"));
  EXPECT_TRUE(QFileInfo(path("current.lpa")).isSymLink()) << "the link stays a link";
  EXPECT_EQ(contents(target), "new\r\n");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640U);
  // A link to a file not there yet makes that file.
  ASSERT_TRUE(QFile::link(path("later.lpa"), path("dangling.lpa")));
  ASSERT_TRUE(saveFileAtomically(path("dangling.lpa"), "x\r\n"));
  EXPECT_EQ(contents(path("later.lpa")), "x\r\n");
}

TEST_F(FileIoTest, AWriterThatFailsLeavesTheOldFileAsItWas) {
  const QString target = path("chart.png");
  write(target, "old picture");
  const std::optional<QString> failed = ui::saveWhole(target, [](QIODevice& file) {
    file.write("half a pic");
    return std::optional<QString>(QStringLiteral("the picture could not be written"));
  });
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(*failed, QStringLiteral("the picture could not be written"));
  EXPECT_EQ(contents(target), "old picture");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

}  // namespace
}  // namespace tarvo::files
