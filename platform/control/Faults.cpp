// Makes calls of the stand-in fail on request.
