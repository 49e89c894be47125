// Placeholder: not written yet.
#include <cstdio>

int main()
{
    std::puts("praybuilder: not written yet");
    return 1;
}
