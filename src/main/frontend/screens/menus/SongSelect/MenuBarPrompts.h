#pragma once

namespace Frontend
{
// The menu bar's usual pair of button legends: select, and back.
void SetSelectBackPrompts();
}
