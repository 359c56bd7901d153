#pragma once

// Places the design's north arrow just outside the far x edge of the lot that the page set-up
// gives, centred along z, one sixth of the lot's depth tall. Does nothing before the settings
// exist.
void UpdateCompassPlacement();
