// The home scan's walk as a command, for scripts/bench-home-scan to time against du.
//
//   home_scan_command FOLDER            prints "<bytes> <folder bytes> <entries>" of FOLDER
//                                       (SCAN_THREADS=n: with n threads)
//   home_scan_command --generate FOLDER makes the benchmark's tree in FOLDER (which must not exist)

#include "platform/HomeScanner.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using pelvane::HomeScanner;

namespace {

// Always the same numbers, so every run measures the same tree.
class Numbers {
public:
    quint32 next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_state >> 33);
    }

private:
    quint64 m_state = 0x5eed;
};

bool writeFile(const QByteArray& path, qint64 length, const QByteArray& content)
{
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (qint64 left = length; left > 0 && ok;) {
        const qint64 chunk = std::min<qint64>(left, content.size());
        ok = write(fd, content.constData(), size_t(chunk)) == chunk;
        left -= chunk;
    }
    return close(fd) == 0 && ok;
}

// Four levels of ten folders, 19 files in each of the 10,000 deepest: about 201,000 entries. Half the files
// are empty, most others up to 4 KB, one in twenty up to 64 KB; every 997th file has a second link in
// another folder; a link points up the tree (a loop for anyone who follows links) and one at "/"; and a
// sparse file of 1 GiB holds 4 KB.
bool generate(const QString& root)
{
    if (!QDir().mkdir(root))
        return false;
    const QByteArray content(65536, 'p');
    Numbers numbers;
    int fileCount = 0;
    QByteArray previousLeaf;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 10; ++b) {
            for (int c = 0; c < 10; ++c) {
                for (int d = 0; d < 10; ++d) {
                    const QByteArray leaf = QFile::encodeName(root)
                        + QStringLiteral("/a%1/b%2/c%3/d%4").arg(a).arg(b).arg(c).arg(d).toUtf8();
                    if (!QDir().mkpath(QFile::decodeName(leaf)))
                        return false;
                    for (int f = 0; f < 19; ++f, ++fileCount) {
                        const quint32 n = numbers.next();
                        const quint32 kind = n % 100;
                        const qint64 length = kind < 50 ? 0 : kind < 95 ? 1 + n % 4096 : 1 + n % 65536;
                        const QByteArray path = leaf + "/file" + QByteArray::number(f);
                        if (!writeFile(path, length, content))
                            return false;
                        if (fileCount % 997 == 0 && !previousLeaf.isEmpty()
                            && link(path.constData(),
                                   (previousLeaf + "/link" + QByteArray::number(f)).constData())
                                != 0)
                            return false;
                    }
                    previousLeaf = leaf;
                }
            }
        }
    }
    const QByteArray base = QFile::encodeName(root);
    if (symlink("../..", (base + "/a1/b1/up").constData()) != 0
        || symlink("/", (base + "/a2/root").constData()) != 0)
        return false;
    const int fd = open((base + "/sparse.img").constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = write(fd, content.constData(), 4096) == 4096 && ftruncate(fd, qint64(1) << 30) == 0;
    return close(fd) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0)
        return generate(QFile::decodeName(argv[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER | --generate FOLDER\n", argv[0]);
        return 2;
    }
    // SCAN_THREADS compares thread counts; the program's own count otherwise.
    const int threads = qEnvironmentVariableIntValue("SCAN_THREADS");
    const HomeScanner::Size size = HomeScanner({}, threads > 0 ? threads : HomeScanner::defaultThreads())
                                       .size(QFile::decodeName(argv[1]));
    std::printf("%lld %lld %lld\n", static_cast<long long>(size.bytes),
        static_cast<long long>(size.folderBytes), static_cast<long long>(size.entries));
    return 0;
}
