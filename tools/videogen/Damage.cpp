/*
 * Asks ffprobe where the video packets of a file lie, blanks the last few of them in memory and
 * writes the file back at its old length.
 */
#include "Damage.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace videogen
{
namespace
{
// Makes the path one word for the shell. A single quote cannot stand inside single quotes, so it
// closes them, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Packet
{
    long size;
    long pos;
};

bool PicturePackets(const std::string& path, std::vector<Packet>& packets)
{
    std::string command =
        "ffprobe -v error -select_streams v:0 -show_entries packet=size,pos -of csv=p=0 " + Quoted(path);
    FILE* listing = popen(command.c_str(), "r");
    if (!listing)
        return false;
    Packet packet;
    while (std::fscanf(listing, "%ld,%ld", &packet.size, &packet.pos) == 2)
        packets.push_back(packet);
    return pclose(listing) == 0 && !packets.empty();
}
}

bool DamageLastPictures(const std::string& path, int pictures)
{
    std::vector<Packet> packets;
    if (!PicturePackets(path, packets) || pictures > static_cast<int>(packets.size()))
    {
        std::fprintf(stderr, "videogen: cannot list the pictures of %s\n", path.c_str());
        return false;
    }
    // The inner block closes the input before the same path is opened again for writing.
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // With 10 packets and 3 pictures this covers indices 7, 8 and 9. A packet outside the file's
    // bytes ends the call before anything is written.
    for (size_t i = packets.size() - static_cast<size_t>(pictures); i < packets.size(); ++i)
    {
        const Packet& packet = packets[i];
        if (packet.pos < 0 || packet.size < 0 || static_cast<size_t>(packet.pos + packet.size) > bytes.size())
            return false;
        std::fill(bytes.begin() + packet.pos, bytes.begin() + packet.pos + packet.size, '\0');
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
}
