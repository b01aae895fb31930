// Every picture and width file of the game, made in the order their
// dependencies need (pieces copied onto a screen are cut from it).
#pragma once

#include "catalogue.h"

namespace makeall {

catalogue::Catalogue Everything();

}  // namespace makeall
