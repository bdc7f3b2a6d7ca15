#include "main/io/DiskErrorMessages.h"

#include "main/utils/BuiltInEnglish.h"
#include "main/utils/Language.h"

namespace
{
// The current language's text; before the tables are read (a drive fault while they load) the program's own English.
std::string Text(const char* label)
{
    const int id = Language::GetStringId(label);
    if (Language::Exists(id))
        return Language::GetString(id);
    const char* english = BuiltInEnglishText(static_cast<unsigned int>(id));
    return english ? english : "";
}
}

std::string RetryMessage() { return Text("DISCERROR_Retry"); }

std::string EjectMessage() { return Text("DISCERROR_Eject"); }

std::string LoadingMessage() { return Text("DISCERROR_Loading"); }

std::string GetMessageForState(WiiDiskErrorState state)
{
    switch (state)
    {
    case RETRY:
        return RetryMessage();
    case EJECT:
        return EjectMessage();
    case LOADING:
        return LoadingMessage();
    default:
        return "";
    }
}
