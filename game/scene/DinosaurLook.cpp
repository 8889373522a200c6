/*
 * Turns an ornament value into its piece name, with empty text for None.
 */
#include "game/scene/DinosaurLook.h"

const char* OrnamentName(Ornament ornament) {
  switch (ornament) {
    case Ornament::Horns: return "Horns";
    case Ornament::Crest: return "Crest";
    case Ornament::Spikes: return "Spikes";
    case Ornament::Frill: return "Frill";
    case Ornament::None: break;
  }
  return "";
}
