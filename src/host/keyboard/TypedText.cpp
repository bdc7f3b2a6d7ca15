/*
 * Collects typed text and editing keys in a queue that the game empties with Take. Events from the
 * os service and pushes from elsewhere both end in State::Push, which drops them unless typing is
 * on. BeginTyping and EndTyping flip that switch and clear the queue under the one lock that
 * guards both. One service at a time sits in the slot, and the free functions at the end start,
 * stop and query it.
 */
#include "host/keyboard/TypedText.h"

#include "host/ServiceSlot.h"
#include "host/os/Os.h"

namespace host
{
namespace
{
ServiceSlot<TypedTextService> s_typedText;

TypedKey EditingKey(SDL_Scancode key)
{
    switch (key)
    {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return TypedKey::kEnter;
    case SDL_SCANCODE_ESCAPE:
        return TypedKey::kEscape;
    case SDL_SCANCODE_BACKSPACE:
        return TypedKey::kBackspace;
    default:
        return TypedKey::kNone;
    }
}

// Keys that put text in: letters, the digit row, space and punctuation, the keypad's digits and signs.
bool TypesText(SDL_Scancode key)
{
    // SDL numbers 0 right after 9, so the first range takes in letters and digits. Return, Escape,
    // Backspace and Tab lie between the first two ranges and keypad Enter between the last two, so
    // none of them count as text.
    return (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_0) ||
           (key >= SDL_SCANCODE_SPACE && key <= SDL_SCANCODE_SLASH) || key == SDL_SCANCODE_NONUSBACKSLASH ||
           (key >= SDL_SCANCODE_KP_DIVIDE && key <= SDL_SCANCODE_KP_PLUS) ||
           (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_PERIOD);
}
}

void TypedTextService::State::Push(TypedInput input)
{
    std::lock_guard<std::mutex> guard(lock);
    // Tested under the lock EndTyping takes, so nothing can slip into the queue after it was
    // cleared.
    if (typing)
        pending.push_back(std::move(input));
}

void TypedTextService::BeginTyping()
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->typing = true;
        m_state->pending.clear();
    }
    // Called with the lock released: the mutex is not recursive, so a hook that led back to Push
    // would deadlock.
    OnBeginTyping();
}

void TypedTextService::EndTyping()
{
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->typing = false;
        m_state->pending.clear();
    }
    OnEndTyping();
}

bool TypedTextService::IsTyping() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->typing;
}

bool TypedTextService::TakesKey(SDL_Scancode key) const
{
    return IsTyping() && (TypesText(key) || EditingKey(key) != TypedKey::kNone);
}

std::vector<TypedInput> TypedTextService::Take()
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    std::vector<TypedInput> taken;
    taken.swap(m_state->pending);
    return taken;
}

void TypedTextService::PushText(const std::string& utf8)
{
    if (!utf8.empty())
        m_state->Push(TypedInput{utf8, TypedKey::kNone});
}

void TypedTextService::PushKey(TypedKey key)
{
    if (key != TypedKey::kNone)
        m_state->Push(TypedInput{std::string(), key});
}

void SdlTypedTextService::Start()
{
    // A second listener would queue each key twice.
    if (m_listening)
        return;
    m_listening = true;
    // The listener holds the state and not this, so it stays valid once the service is destroyed.
    std::shared_ptr<State> state = m_state;
    Os().AddEventListener([state](const SDL_Event& event) {
        // Letters are ignored as key presses because they also come as text; taking both would
        // type them twice.
        if (event.type == SDL_TEXTINPUT && event.text.text[0] != 0)
            state->Push(TypedInput{event.text.text, TypedKey::kNone});
        else if (event.type == SDL_KEYDOWN && EditingKey(event.key.keysym.scancode) != TypedKey::kNone)
            state->Push(TypedInput{std::string(), EditingKey(event.key.keysym.scancode)});
    });
}

void SdlTypedTextService::OnBeginTyping() { SDL_StartTextInput(); }

void SdlTypedTextService::OnEndTyping() { SDL_StopTextInput(); }

TypedTextService& TypedText() { return s_typedText.Get(); }

void StartTypedText(std::unique_ptr<TypedTextService> service)
{
    // The old service is stopped before the new one starts; service must not be null.
    StopTypedText();
    service->Start();
    s_typedText.Start(std::move(service));
}

void StopTypedText()
{
    if (s_typedText.Started())
    {
        s_typedText.Get().Stop();
        s_typedText.Stop();
    }
}

bool TypedTextStarted() { return s_typedText.Started(); }

bool TypingTakesKey(SDL_Scancode key) { return s_typedText.Started() && s_typedText.Get().TakesKey(key); }
}
