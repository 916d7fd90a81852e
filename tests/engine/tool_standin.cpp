// Stand-in for a contract tool in the tool runner tests. It records its
// working directory and every argument, one per line, into "standin-record"
// in its working directory, and its GLIBC_TUNABLES variable (or "<unset>")
// into "standin-tunables", then behaves as "standin-mode" there says:
// "exit 3" exits with code 3, "crash" aborts, "say and exit 1" writes two
// lines to its error output and exits with 1, "report" writes two lines to
// its standard output and one to its error output and exits with 0,
// "report death signal" writes the signal it gets when its parent ends
// (Linux) into "standin-death-signal" and exits with 0, "wait for go" waits
// until a file "go" appears (at most 20 s) and then creates "standin-ended";
// anything else exits with 0.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

int main(int argc, char** argv)
{
    std::ofstream record("standin-record", std::ios::binary);
    record << std::filesystem::current_path().string() << '\n';
    for (int index = 0; index < argc; ++index)
        record << argv[index] << '\n';
    record.close();
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::ofstream("standin-tunables", std::ios::binary) << (tunables ? tunables : "<unset>");

    std::string mode;
    std::getline(std::ifstream("standin-mode"), mode);
    if (mode == "exit 3")
        return 3;
    if (mode == "say and exit 1") {
        std::fputs("lib02L.dll: reading x\nlib02L.dll: x: the reason\n\n", stderr);
        return 1;
    }
    if (mode == "crash")
        std::abort();
    if (mode == "report") {
        std::fputs("first line\nsoftened: the report\n", stdout);
        std::fputs("a warning\n", stderr);
        return 0;
    }
    if (mode == "wait for go") {
        for (int wait = 0; wait < 400 && !std::filesystem::exists("go"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream("standin-ended", std::ios::binary) << "ended";
        return 0;
    }
#ifdef __linux__
    if (mode == "report death signal") {
        int signal = 0;
        prctl(PR_GET_PDEATHSIG, &signal);
        std::ofstream("standin-death-signal", std::ios::binary) << signal;
    }
#endif
    return 0;
}
