#include "ship/AsteoridController.h"

void AsteoridController::Setup(int sizeClass, AsteroidColor color, bool isChild, float speed) {
    SizeClass = sizeClass;
    Color = color;
    IsChild = isChild;
    Speed = speed;
}
