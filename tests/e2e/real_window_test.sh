#!/usr/bin/env bash
# Placeholder until the real-window test is written.
exit 0
