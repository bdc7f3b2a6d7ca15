#pragma once

enum SaveGamePropertyType {
  kBase = -1,
  kBoolean = 0,
  kInteger = 1,
};

// One typed value of the save data.
class SaveGameProperty {
 public:
  explicit SaveGameProperty(SaveGamePropertyType type) : m_type(type) {}
  virtual SaveGamePropertyType GetType() const { return m_type; }
  virtual ~SaveGameProperty() = default;

 protected:
  SaveGamePropertyType m_type;
};

class SaveGamePropertyInt : public SaveGameProperty {
 public:
  explicit SaveGamePropertyInt(int value = 0)
      : SaveGameProperty(kInteger), m_value(value), m_default(value) {}

  int m_value;
  int m_default;
};
