#include <cstdio>

int main(int, char**) {
    std::puts("Skorvex");
    return 0;
}
