#pragma once
// The abstract file source every game file is read through, and the library's path registry.

#include <cstdint>
#include <string>

namespace vantoDisk
{

enum eIOError : uint32_t
{
    kIOError_None = 0,
    kIOError_TrayOpen = 1,
    kIOError_WrongDisc = 2,
    kIOError_Fatal = 3,
    kIOError_Retry = 4,
    kIOError_Generic = 5,
};

typedef void (*ErrorCallback)(eIOError err);
typedef void (*BusyCallback)(float time, bool firstTime, bool lastTime);

class InputSource
{
public:
    virtual ~InputSource() {}
    virtual bool Exists(const std::string& path) = 0;
    // Opens for reading, or creates the file for writing.
    virtual bool Open(const std::string& path, bool writable) = 0;
    virtual void Close() = 0;
    // Reads at the current position; returns the bytes delivered.
    virtual unsigned Read(void* dest, unsigned bytes) = 0;
    virtual unsigned Write(const void* src, unsigned bytes) = 0;
    virtual void Delete(const std::string& path) = 0;
    virtual unsigned Remaining() const = 0;
    virtual unsigned Pos() const = 0;
    // Moves the position by a signed offset.
    virtual void Seek(int offset) = 0;
    virtual std::string NativeFilename(const std::string& path) { return path; }
    virtual void SetErrorCallback(ErrorCallback fn) { m_ErrorCallback = fn; }
    virtual ErrorCallback GetErrorCallback() { return m_ErrorCallback; }

    void SetBusyCallback(BusyCallback fn) { m_BusyCallback = fn; }

protected:
    ErrorCallback m_ErrorCallback = nullptr;
    BusyCallback m_BusyCallback = nullptr;
};

// Gives the source for a path's drive part ("" when the path names none) and its file part.
typedef InputSource& (*SourceCallback)(const std::string& drive, const std::string& file);
typedef void (*PrintfFn)(const char* fmt, ...);

void RegisterInputSourceCallback(SourceCallback fn);
InputSource& GetSourceFor(const std::string& path);
std::string GetFilePart(const std::string& path);
std::string FilenameFixup(const std::string& path);
void ReadAndDiscard(InputSource& source, unsigned bytes);
// Maps a drive or command status of the disc to the library's error codes.
eIOError WiiToVantoDiskErrorConv(int32_t status);
void SetPrintf(PrintfFn fn);
PrintfFn GetPrintf();

} // namespace vantoDisk
