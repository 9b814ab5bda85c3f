/*
 * Reports a picture's bad pixels as one test failure and returns their count.
 */
#include <gtest/gtest.h>

#include "tests/scene_picture.h"

int countPictureFaults(const Picture& picture, float anchorX, float anchorY)
{
    const PictureCheck check = checkPicture(picture, anchorX, anchorY);
    if (check.faults > 0) {
        // Non-fatal, so the caller still gets the count.
        ADD_FAILURE() << "first bad pixel at " << check.firstFault;
    }
    return check.faults;
}
