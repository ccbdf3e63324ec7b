// A headset on the call-control protocol.
