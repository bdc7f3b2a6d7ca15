// The layout-mesh writer.
//   meshwriter build DESCRIPTION DISC_ROOT         writes every scene of the description below the disc root
//   meshwriter catalogue OUT.amc DESCRIPTION ...   writes the Lua catalogue of the scenes of the descriptions
//   meshwriter dump FILE.tas [NAME]                prints a scene file as description text
#include "meshwriter/MeshDescription.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Binary mode keeps the bytes as stored, so the same helper serves description text and scene
// files. A file that does not open gives false and leaves *text as it was; an empty file gives
// true and an empty string.
bool ReadText(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative arguments, which a plain char above 127 can be, hence
    // the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The disc finds files without regard to case, so a folder spelt two ways must be one folder: each part of the
// path takes the spelling of a folder already there.
std::filesystem::path OnDisc(const std::string& root, const std::string& relative)
{
    std::filesystem::path at(root);
    const std::filesystem::path rel(relative);
    for (auto part = rel.begin(); part != rel.end(); ++part)
    {
        std::filesystem::path next = at / *part;
        std::error_code error;
        // Only folders are looked up: the last part, the file name, keeps its given spelling. With
        // Data on the disc, data/a.tas becomes Data/a.tas. Once `at` names a folder that is not
        // there yet, is_directory gives false and the remaining parts are appended as given, for
        // WriteBytes to create.
        if (std::next(part) != rel.end() && std::filesystem::is_directory(at, error))
            for (const auto& entry : std::filesystem::directory_iterator(at, error))
                if (entry.is_directory() && SameIgnoringCase(entry.path().filename().string(), part->string()))
                    next = entry.path();
        at = next;
    }
    return at;
}

bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // A stream that failed to open stays failed through write, so this test reports that too.
    return bool(out);
}

// Prints the reason for a failure itself, so callers only have to return status 1.
bool Parse(const std::string& path, std::vector<meshwriter::Scene>* scenes)
{
    std::string text, error;
    if (!ReadText(path, &text))
    {
        std::cerr << "meshwriter: cannot read " << path << "\n";
        return false;
    }
    if (!meshwriter::ParseDescription(text, scenes, &error))
    {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

int Usage()
{
    std::cerr << "usage: meshwriter build DESCRIPTION DISC_ROOT | catalogue OUT.amc DESCRIPTION... | dump FILE.tas\n";
    return 2;
}
} // namespace

// Exit status 0 on success, 1 when a file cannot be read, parsed or written, 2 when the arguments
// fit no command. Each command tests the argument count before it reads args[0], so an empty list
// ends in Usage.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build")
    {
        std::vector<meshwriter::Scene> scenes;
        if (!Parse(args[1], &scenes))
            return 1;
        // The whole description has parsed before the first scene is written, but a failed write
        // stops here and leaves the earlier scenes on the disc.
        for (const meshwriter::Scene& scene : scenes)
        {
            const std::vector<uint8_t> bytes = tas::WriteFile(scene.file);
            const std::filesystem::path out = OnDisc(args[2], meshwriter::SceneFilePath(scene.name));
            if (!WriteBytes(out, bytes.data(), bytes.size()))
            {
                std::cerr << "meshwriter: cannot write " << out << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (args.size() >= 3 && args[0] == "catalogue")
    {
        // Gathers the scenes in argument order; the catalogue is written only when every
        // description has parsed.
        std::vector<meshwriter::Scene> all;
        for (size_t i = 2; i < args.size(); ++i)
        {
            std::vector<meshwriter::Scene> scenes;
            if (!Parse(args[i], &scenes))
                return 1;
            all.insert(all.end(), scenes.begin(), scenes.end());
        }
        const std::string text = meshwriter::CatalogueText(all);
        return WriteBytes(args[1], text.data(), text.size()) ? 0 : 1;
    }
    if ((args.size() == 2 || args.size() == 3) && args[0] == "dump")
    {
        std::string bytes;
        meshwriter::Scene scene;
        std::string error;
        if (!ReadText(args[1], &bytes))
        {
            std::cerr << "meshwriter: cannot read " << args[1] << "\n";
            return 1;
        }
        if (!tas::ReadFile(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), &scene.file, &error))
        {
            std::cerr << args[1] << ": " << error << "\n";
            return 1;
        }
        // ReadFile is handed only scene.file, so the name is NAME or else the path as typed.
        scene.name = args.size() == 3 ? args[2] : args[1];
        std::cout << meshwriter::Describe(scene);
        return 0;
    }
    return Usage();
}
