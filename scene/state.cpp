/*
 * Holds the scene's shared values, zero until handlers or callers change them.
 */
#include "scene/scene.h"

float aspect = 0.0F;
float angle = 0.0F;
float squareX = 0.0F;
float squareY = 0.0F;
