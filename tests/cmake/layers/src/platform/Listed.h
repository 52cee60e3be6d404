#pragma once
// Present in the folder: left out of the lists, it stops configuring.
