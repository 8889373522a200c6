#include "game/dinosaurs/DinosaurFoot.h"

#include "engine/physics/Collider.h"
#include "game/dinosaurs/Dinosaur.h"

void DinosaurFoot::Awake() {
  Collider = GetComponent<engine::Collider>();
  if (dinosaur) dinosaur->Foot = this;
  // What a foot does on contact arrives with stomping.
}
