// A stand-in for a program that another one starts (the game, the shell's opener): writes
// the folder it runs in and the words of its command line, as the C run time hands them to
// a program, one a line, to the file that KORVALE_RECORD names, by default ran.txt in that
// folder. It writes <file>.part first and renames it, so that a test never reads half of it.
// Where KORVALE_STARTS names a file, it also appends a line to it: one line a start.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char **argv)
{
    if (const char *starts = std::getenv("KORVALE_STARTS")) {
        std::FILE *count = std::fopen(starts, "ab");
        if (!count || std::fputs("started\n", count) < 0 || std::fclose(count) != 0)
            return 1;
    }
    const char *named = std::getenv("KORVALE_RECORD");
    const std::string record = named ? named : "ran.txt";
    const std::string part = record + ".part";
    std::FILE *out = std::fopen(part.c_str(), "wb");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n", std::filesystem::current_path().string().c_str());
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    if (std::fclose(out) != 0)
        return 1;
    std::error_code error;
    std::filesystem::rename(part, record, error);
    return error ? 1 : 0;
}
