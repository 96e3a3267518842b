// A stand-in for the game: writes the folder it runs in and the words of its command line,
// as the C run time hands them to a program, one a line, to ran.txt in that folder. It
// writes ran.tmp first and renames it, so that a test never reads half of it.
#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char **argv)
{
    std::FILE *out = std::fopen("ran.tmp", "wb");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n", std::filesystem::current_path().string().c_str());
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    if (std::fclose(out) != 0)
        return 1;
    std::error_code error;
    std::filesystem::rename("ran.tmp", "ran.txt", error);
    return error ? 1 : 0;
}
