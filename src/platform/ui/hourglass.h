// The busy-cursor guard: the mouse pointer shows the hourglass from the guard's creation to its
// release. The release shows the default pointer again, whatever was shown before; so when
// guards nest, the inner one's release already restores the default pointer.
#pragma once

namespace kesta {

class ChourGlass {
public:
    ChourGlass();
    ~ChourGlass();
    ChourGlass(const ChourGlass&) = delete;
    ChourGlass& operator=(const ChourGlass&) = delete;
};

}  // namespace kesta
