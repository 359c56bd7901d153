#pragma once

// One row of the frame's object-button table: what a command makes current, creates and shows.
struct ObjectButton
{
    int Command = 0;
    int Tool = -1;   // tool index, -1 for none
    int ClassId = 0; // class the command creates, 0 for none
    int Icon = -1;   // index in the large object-icon strip, -1 for none
};
