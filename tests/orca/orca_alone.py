#!/usr/bin/python3
"""Starts Orca (/usr/bin/orca, its arguments) as one of several: Orca refuses
to start while any other Orca of the same user runs, though each test session
has its own display, D-Bus and AT-SPI buses. This one goes by another process
name, so it neither sees the others nor is seen by them."""
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
module_info = importlib.util.spec_from_loader("orca_launcher", loader)
launcher = importlib.util.module_from_spec(module_info)
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
_set_name = launcher.setProcessName
launcher.setProcessName = lambda name: _set_name("orca-test")
sys.argv[0] = "orca"
sys.exit(launcher.main())
