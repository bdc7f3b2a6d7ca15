#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host
{
// The editing keys of typed text; everything else typed arrives as text.
enum class TypedKey
{
    kNone,
    kEnter,
    kEscape,
    kBackspace,
};

// One piece of typed input: text (UTF-8), or an editing key when key is not kNone.
struct TypedInput
{
    std::string text;
    TypedKey key = TypedKey::kNone;
};

// What a person types on the PC's keyboard for the game's software keyboard. While typing is on, the keys that type
// or edit text stop standing for remote buttons (so 'h' types an h instead of pressing HOME). Main thread only.
class TypedTextService
{
public:
    virtual ~TypedTextService() = default;

    virtual void Start() {}
    virtual void Stop() {}

    // The software keyboard opens and closes; what was typed before it opened is dropped.
    void BeginTyping();
    void EndTyping();
    bool IsTyping() const;
    // Whether the key belongs to the typing while typing is on.
    bool TakesKey(SDL_Scancode key) const;

    // Everything typed or pushed since the last call, oldest first.
    std::vector<TypedInput> Take();
    // Typed input from elsewhere: scripted runs and the test form. Input while typing is off is dropped.
    void PushText(const std::string& utf8);
    void PushKey(TypedKey key);

protected:
    virtual void OnBeginTyping() {}
    virtual void OnEndTyping() {}

    // The typing state and what waits to be taken; shared with the event listener of the real form, which the os
    // service keeps for the whole run.
    struct State
    {
        std::mutex lock;
        bool typing = false;
        std::vector<TypedInput> pending;

        void Push(TypedInput input);
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Real form: SDL's text input events and the editing keys from the os service's event pump.
class SdlTypedTextService : public TypedTextService
{
public:
    void Start() override;

protected:
    void OnBeginTyping() override;
    void OnEndTyping() override;

private:
    bool m_listening = false;
};

TypedTextService& TypedText();
void StartTypedText(std::unique_ptr<TypedTextService> service);
void StopTypedText();
bool TypedTextStarted();
// True when typing is on and takes this key away from the remote.
bool TypingTakesKey(SDL_Scancode key);
}
