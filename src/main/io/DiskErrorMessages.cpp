#include "main/io/DiskErrorMessages.h"

#include "base/Edition.h"
#include "host/os/Console.h"

namespace
{
// Rows of each text table: the NTSC programs know three languages, the PAL programs six.
enum Row
{
    kEnglishNtsc,
    kFrenchNtsc,
    kSpanishNtsc,
    kEnglishPal,
    kFrenchPal,
    kItalian,
    kGerman,
    kSpanishPal,
    kDutch,
    kNumRows
};

// Console language codes.
const unsigned char kGermanCode = 2;
const unsigned char kFrenchCode = 3;
const unsigned char kSpanishCode = 4;
const unsigned char kItalianCode = 5;
const unsigned char kDutchCode = 6;

const char* const kRetryTexts[kNumRows] = {
    "The disc could not be read. Refer to the Wii Operations Manual for details.",
    "Impossible de lire le disque. Veuillez vous référer au Mode d'emploi de la Wii pour plus de détails.",
    "No se puede leer el disco. Consulta el manual de operaciones de la consola Wii para obtener más información.",
    "The disc could not be read. Refer to the Wii Operations Manual for details.",
    "Impossible de lire le disque. Veuillez vous référer au Mode d'emploi de la Wii pour plus de détails.",
    "Impossibile leggere il disco. Per maggiori informazioni, consulta il manuale di istruzioni della console Wii.",
    "Diese Disc kann nicht gelesen werden. Bitte lies die Wii-Bedienungsanleitung, um weitere Informationen zu "
    "erhalten.",
    "No se puede leer el disco. Consulta el manual de operaciones de la consola Wii para obtener más información.",
    "De disk kan niet worden gelezen. Lees de handleiding voor meer informatie.",
};

// The NTSC release program's own wording of its three rows.
const char* const kRetryTextsNtscRelease[kSpanishNtsc + 1] = {
    "The disc could not be read. Refer to the Wii Operations Manual for details.",
    "Impossible de lire le disque.\nVeuillez vous référer au mode d'emploi de la Wii pour plus de détails.",
    "No se puede leer el disco. Consulta el manual de operaciones de la consola Wii para obtener más información",
};

// The title's parts are held together by no-break spaces (U+00A0) where the texts want them on one line.
#define TITLE_NBSP "Ormond\u00A0Trillo:\u00A0Corvina"
const char* const kEjectTexts[kNumRows] = {
    "Please insert the " TITLE_NBSP " disc.",
    "Veuillez insérer le disque " TITLE_NBSP ".",
    "Inserta el disco " TITLE_NBSP ".",
    "Please insert the " TITLE_NBSP " Disc.",
    "Veuillez insérer le disque Ormond Trillo : Corvina.",
    "Inserisci il disco di " TITLE_NBSP ".",
    "Bitte schiebe die Ormond Trillo: Corvina-Disc ein",
    "Inserta el disco Ormond Trillo: Corvina.",
    "Voer de disk van " TITLE_NBSP " in.",
};
#undef TITLE_NBSP
const char kEjectSpanishNtscRelease[] = "Por favor, inserta el disco Ormond Trillo: Corvina.";

const char* const kLoadingTexts[kNumRows] = {
    "Please wait", "En cours", "Espera", "Please wait", "En cours", "Attendere", "Bitte Warten", "Espera", "Wacht even",
};

Row TextRow()
{
    const unsigned char language = SCGetLanguage();
    if (CurrentEdition().tvFamily == TvFamily::kNtsc)
    {
        if (language == kFrenchCode)
            return kFrenchNtsc;
        if (language == kSpanishCode)
            return kSpanishNtsc;
        return kEnglishNtsc;
    }
    switch (language)
    {
    case kFrenchCode:
        return kFrenchPal;
    case kItalianCode:
        return kItalian;
    case kGermanCode:
        return kGerman;
    case kSpanishCode:
        return kSpanishPal;
    case kDutchCode:
        return kDutch;
    default:
        return kEnglishPal;
    }
}

bool IsNtscRelease() { return CurrentEdition().laterCodeState; }
}

std::string RetryMessage()
{
    const Row row = TextRow();
    if (IsNtscRelease() && row <= kSpanishNtsc)
        return kRetryTextsNtscRelease[row];
    return kRetryTexts[row];
}

std::string EjectMessage()
{
    const Row row = TextRow();
    if (IsNtscRelease() && row == kSpanishNtsc)
        return kEjectSpanishNtscRelease;
    return kEjectTexts[row];
}

std::string LoadingMessage() { return kLoadingTexts[TextRow()]; }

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
