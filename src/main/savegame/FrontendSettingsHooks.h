#pragma once

#include <string>

// What applying the saved settings needs of the front end and of the content catalogue. The
// front end registers itself here when it starts; without it only the engine's own settings apply.
class FrontendSettingsHooks
{
public:
    virtual ~FrontendSettingsHooks() = default;

    // Whether the content pack has a front-end skin of this id.
    virtual bool HasFESkin(const std::string& id) const = 0;
    // The content pack's own choice of front-end skin.
    virtual std::string GetSelectedFrontendSkinID() const = 0;

    virtual void LoadScreenAssets(bool reload) = 0;
    virtual void SetSkin(const std::string& id) = 0;
    virtual void LoadSkin() = 0;
};
