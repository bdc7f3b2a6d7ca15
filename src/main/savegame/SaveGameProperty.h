#pragma once

// One typed piece of the save data. Each property writes and reads itself big-endian with no
// tags and no lengths, so the order of properties in the save buffer is the whole format.

enum SaveGamePropertyType
{
    kBase = -1,
    kBoolean = 0,
    kInteger = 1,
    kString = 2,
    kStringList = 3,
    kNameList = 4,
    kPlayerNamesList = 5,
    kIntList = 6,
    kBoolList = 7,
    kFavouriteList = 8,
    kHighScoreTable = 9,
    kAward = 10,
    kAwardsDb = 11,
    kAcademyInfo = 12,
};

class SaveGameProperty
{
public:
    explicit SaveGameProperty(SaveGamePropertyType type) : m_type(type) {}
    SaveGameProperty(const SaveGameProperty&) = delete;
    SaveGameProperty& operator=(const SaveGameProperty&) = delete;

    virtual SaveGamePropertyType GetType() const { return m_type; }
    virtual ~SaveGameProperty() = default;
    // Bytes the property takes in the save buffer.
    virtual unsigned long GetDataSize() const = 0;
    // Both answer the bytes written or read, and 0 (touching nothing) unless room is strictly
    // greater than GetDataSize(): the save buffer always keeps a byte past its used part.
    virtual unsigned long Serialize(void* data, unsigned long room) const = 0;
    virtual unsigned long DeSerialize(void* data, unsigned long room) = 0;
    virtual void ResetToDefault() {}

protected:
    // Checks a serialiser's arguments; false means write or read nothing.
    bool HasRoom(const void* data, unsigned long room) const;

    SaveGamePropertyType m_type;
};
