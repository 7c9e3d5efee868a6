#include "start.h"

int main(int argc, char *argv[])
{
    return hourwellMain(argc, argv);
}
