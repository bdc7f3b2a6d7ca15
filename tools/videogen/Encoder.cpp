/*
 * Produces a video by running the ffmpeg tool as a child process. Sound goes through temporary WAV
 * files that are written first and named as inputs, while the pictures are drawn one at a time and
 * sent raw down a pipe to the child's standard input. Closing the pipe ends the video; then the
 * child is waited for and the WAV files are removed.
 */
#include "Encoder.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace videogen
{
namespace
{
// Lowest byte first, whatever the machine's own order: 48000 is 0xBB80 and goes out in four bytes
// as 80 BB 00 00.
void PutLittle(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size field leaves out its own 8-byte header: 4 for "WAVE", 8 + 16 for the format chunk
    // and 8 for the data header make 36.
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, 48000, 4);
    // Bytes per second, 48000 samples of 2 bytes in one channel; it has to change along with the
    // rate, channel count or sample width.
    PutLittle(out, 96000, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
    // Without the clamp a loud sample would wrap: 1.2 * 32767 is about 39320, which a 16-bit
    // integer turns negative.
    for (float sample : samples)
        PutLittle(out,
                  static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))), 2);
    return static_cast<bool>(out);
}
}

bool Encode(const VideoPlan& plan)
{
    std::vector<std::string> args = {"ffmpeg",
                                     "-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "yuv420p",
                                     "-s",
                                     std::to_string(plan.width) + "x" + std::to_string(plan.height),
                                     "-r",
                                     std::to_string(plan.fps),
                                     "-i",
                                     "-"};
    // The process id keeps runs that share a work folder from overwriting each other's tracks.
    std::string stem = plan.workDir + "/" + std::to_string(getpid());
    for (size_t i = 0; i < plan.tracks.size(); ++i)
    {
        std::string wav = stem + "_track" + std::to_string(i) + ".wav";
        if (!WriteWav(wav, plan.tracks[i].samples))
        {
            std::fprintf(stderr, "videogen: cannot write %s\n", wav.c_str());
            return false;
        }
        args.insert(args.end(), {"-i", wav});
    }
    args.insert(args.end(), {"-map", "0:v"});
    // Input 0 is the picture pipe, so track i is input i + 1.
    for (size_t i = 0; i < plan.tracks.size(); ++i)
        args.insert(args.end(), {"-map", std::to_string(i + 1) + ":a"});
    // One encoding thread and the exact code paths: with more, the encoder cuts each picture into as many slices as
    // the machine has cores, so the file's bytes (and the drive reads a road makes of it) would differ by machine.
    args.insert(args.end(),
                {"-threads", "1", "-flags", "+bitexact", "-fflags", "+bitexact", "-c:v", "mpeg4", "-q:v", "4", "-g",
                 std::to_string(plan.keyFrameInterval), "-bf", "0", "-c:a", "libvorbis", "-q:a", "1"});
    for (size_t i = 0; i < plan.tracks.size(); ++i)
        args.insert(args.end(), {"-metadata:s:a:" + std::to_string(i), "trackid=" + std::to_string(plan.tracks[i].id)});
    args.insert(args.end(), {"-f", "matroska", plan.output});

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        dup2(pipeEnds[0], 0);
        close(pipeEnds[0]);
        // If the child kept its copy of the write end, ffmpeg would never see the end of its
        // input.
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror("videogen: ffmpeg");
        // Reached when execvp fails. _exit skips flushing the stdio buffers copied from the
        // parent.
        _exit(127);
    }
    close(pipeEnds[0]);
    FILE* frames = fdopen(pipeEnds[1], "wb");
    std::vector<uint8_t> picture;
    bool written = true;
    const PictureMaker pictures(plan.look, plan.width, plan.height, plan.fps, plan.frames, plan.fontDir);
    for (int frame = 0; frame < plan.frames && written; ++frame)
    {
        // ffmpeg cuts the raw stream into pictures by size alone, so each one has to be exactly
        // width * height * 3 / 2 bytes, 460800 at 640 by 480.
        pictures.Draw(frame, picture);
        written = std::fwrite(picture.data(), 1, picture.size(), frames) == picture.size();
    }
    // Has to come before the wait: ffmpeg finishes when its input ends, so the other order would
    // leave both processes waiting.
    std::fclose(frames);
    int status = 0;
    waitpid(child, &status, 0);
    for (size_t i = 0; i < plan.tracks.size(); ++i)
        std::remove((stem + "_track" + std::to_string(i) + ".wav").c_str());
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "videogen: ffmpeg failed for %s\n", plan.output.c_str());
        return false;
    }
    return true;
}
}
