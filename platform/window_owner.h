#pragma once

class QWidget;

// Makes `window` belong to `owner` (transient for it) each time it is shown,
// whenever either was made on the screen: window managers and compositors
// then keep it above its owner and place it with it. (The toolkit does this
// itself only for a window made after its owner was.)
void BelongTo(QWidget &window, QWidget &owner);
