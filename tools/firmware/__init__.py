"""The formats that make up a flash image, and the virtual machine that runs one."""
