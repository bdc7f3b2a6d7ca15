#pragma once

// The characters a player name may use. The name entry keeps a name as indices into this table,
// so its order is part of the save data's meaning and must never change.

unsigned int GlobalCharPoolSize();

// Code point of entry idx; idx must be below GlobalCharPoolSize().
unsigned int GetUTF8Value(unsigned short idx);
