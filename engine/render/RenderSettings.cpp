/*
 * Holds the light and fog values as statics, one set for the whole process. Reset repeats the
 * initial values by hand, so a changed default has to be edited in both places.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

Color RenderSettings::ambientSkyColor = Color::FromBytes(150, 170, 200);
Color RenderSettings::ambientGroundColor = Color::FromBytes(95, 90, 85);
bool RenderSettings::fog = true;
Color RenderSettings::fogColor = Color::FromBytes(172, 206, 235);
float RenderSettings::fogStart = 60.0f;
float RenderSettings::fogEnd = 160.0f;

void RenderSettings::Reset() {
  ambientSkyColor = Color::FromBytes(150, 170, 200);
  ambientGroundColor = Color::FromBytes(95, 90, 85);
  fog = true;
  fogColor = Color::FromBytes(172, 206, 235);
  fogStart = 60.0f;
  fogEnd = 160.0f;
}

}  // namespace engine
