// dova: the program entry. Chooses the window or the headless front end from
// the command line and runs the system on it.
#include <cstdio>

int main() {
    std::puts("DOVA");
    return 0;
}
