/*
 * Splits the Tracking left by the base step into two range states; a distance equal to the radius
 * is in range.
 */
#include "corvane/tracking/TrackerDetector.h"

namespace Corvane {

void TrackerDetector::Update() {
    TrackStep();
    if (GetTrackingState() != TrackingState::Tracking) return;
    SetState(Distance() > detectRadius_ ? TrackingState::OutOfRange : TrackingState::InRange);
}

}  // namespace Corvane
