// A program for the launcher's tests: writes to the file named by its first argument, one per line,
// the other arguments as it was given them, its session's id, its own id, and the "SigBlk:" and
// "SigIgn:" lines of its status. It reads them first, forks nothing and touches no signal, so what it
// reports is the state it was started with.

#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::string blocked;
    std::string ignored;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:"))
            blocked = line;
        else if (line.starts_with("SigIgn:"))
            ignored = line;
    }
    std::ofstream report(argv[1]);
    for (int i = 2; i < argc; ++i)
        report << argv[i] << '\n';
    report << ::getsid(0) << '\n' << ::getpid() << '\n' << blocked << '\n' << ignored << '\n';
    report.close();
    return report ? 0 : 1;
}
