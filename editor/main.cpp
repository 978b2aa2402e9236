// The editor program: the one application object, made before main runs, and its loop.

#include "CGravikApp.h"

CGravikApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
